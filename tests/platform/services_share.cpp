// The share sheet stand-in: answers land in the next frame, a missing file is refused, and the
// notice lasts its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestDriver.h"
#include "platform/services/Debug.h"
#include "platform/services/ShareSheet.h"

namespace {

// Sends requests to the share sheet and steps the test driver's frames to see when results appear.
// Answers arrive through a callback in request order, one frame later; a missing file is answered
// too but not recorded. The notice test lets game time pass its duration.
TEST(ShareSheetService, AnswersInTheNextFrameAndRefusesAFileThatIsNotThere) {
    TestDriver d;
    const std::string file = d.dataDir() + "/pic.png";
    std::ofstream(file) << "x";
    std::vector<std::string> answers;
    auto note = [&](ShareResult r, const std::string& app) { answers.push_back(std::string(ShareSheet::ResultName(r)) + " " + app); };
    ShareSheet::Share({file, "S", "T", "S", "https://l"}, note);
    ShareSheet::Share({d.dataDir() + "/missing.png", "S", "T", "S", "https://l"}, note);
    // Share must return before its callback runs.
    EXPECT_TRUE(answers.empty());
    d.StepFrame();
    // The refused request names no app, hence the trailing space.
    EXPECT_EQ(answers, (std::vector<std::string>{"Shared recorded", "NotShared "}));
    ASSERT_EQ(ShareSheet::Recorded().size(), 1u);
    EXPECT_TRUE(Debug::Contains("Share sheet: \"S\" with pic.png and the link https://l"));
    EXPECT_TRUE(Debug::Contains("missing.png does not exist"));
}

TEST(ShareSheetService, TheNoticeShowsForItsTimeOnly) {
    TestDriver d;
    ShareSheet::ShowNotice("Link copied", 0.5f);
    EXPECT_EQ(ShareSheet::notice(), "Link copied");
    d.StepSeconds(0.6);
    EXPECT_EQ(ShareSheet::notice(), "");
}

}  // namespace

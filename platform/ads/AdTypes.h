// Value types of the mobile ads SDK surface: requests, errors, rewards, paid values, sizes,
// positions, response information and the initialisation status.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// An ad request; the house network ignores targeting, so the default request is all there is.
struct AdRequest {
    std::string keywords;
};

// The error of a failed show (AdError) or load (LoadAdError).
class AdError {
   public:
    AdError() = default;
    AdError(int code, std::string message, std::string domain = "com.kelvaro.houseads")
        : code_(code), message_(std::move(message)), domain_(std::move(domain)) {}
    int GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    const std::string& GetDomain() const { return domain_; }
    // "Code: 3, Message: No fill., Domain: com.kelvaro.houseads"
    std::string ToString() const;

   private:
    int code_ = 0;
    std::string message_;
    std::string domain_;
};

class LoadAdError : public AdError {
   public:
    using AdError::AdError;
};

// Error codes the house network reports (the usual ad SDK numbering).
namespace AdErrorCode {
inline constexpr int InternalError = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoFill = 3;
inline constexpr int AdAlreadyUsed = 4;
inline constexpr int AppNotInForeground = 5;
inline constexpr int AdNotReady = 6;
inline constexpr int AnotherAdShowing = 7;
}  // namespace AdErrorCode

struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode = "USD";
    PrecisionType Precision = PrecisionType::Estimated;
};

struct Reward {
    double Amount = 0.0;
    std::string Type;
};

// What served an ad; text form for logs.
class ResponseInfo {
   public:
    ResponseInfo(std::string responseId, std::string adapter, std::string unitId)
        : responseId_(std::move(responseId)), adapter_(std::move(adapter)), unitId_(std::move(unitId)) {}
    const std::string& GetResponseId() const { return responseId_; }
    const std::string& GetMediationAdapterClassName() const { return adapter_; }
    std::string ToString() const;

   private:
    std::string responseId_, adapter_, unitId_;
};

// Banner sizes in density-independent pixels.
struct AdSize {
    int Width = 320;
    int Height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };
const char* AdPositionName(AdPosition p);

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::Ready;
    std::string Description;
    int Latency = 0;  // milliseconds
};

class InitializationStatus {
   public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters_(std::move(adapters)) {}
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters_; }

   private:
    std::map<std::string, AdapterStatus> adapters_;
};

// The kinds of ad the house network serves; names are those of the settings file.
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
const char* AdKindName(AdKind k);

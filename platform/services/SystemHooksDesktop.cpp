// SystemHooks on a Linux desktop: xdg-open started without a shell, and the network interfaces.
#include "platform/services/SystemHooks.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/services/BesideWork.h"
#include "platform/services/Debug.h"

extern char** environ;

void SystemHooks::OpenAddress(const std::string& url) {
    // argv holds the address as one argument; posix_spawnp runs xdg-open itself, no shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::LogError("Application.OpenURL: could not start xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    // Collect the opener's exit so it leaves no zombie behind.
    BesideWork::Run([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    });
}

bool SystemHooks::NetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

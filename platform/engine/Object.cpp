// Object ids and the abort on an empty reference.
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <cstdio>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "platform/engine/EngineInternals.h"

std::uint64_t Object::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void RefDereferencedEmpty(const char* typeName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                     std::free);
    const char* shown = (status == 0 && demangled) ? demangled.get() : typeName;
    const std::string message = std::string("Dereferenced an empty Ref<") + shown +
                                ">: its target was destroyed or never set. Test the reference before using it.";
    EngineLogError(message);
    // The log may be quiet; the reason for an abort is always printed.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

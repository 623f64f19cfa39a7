#include "Oracle.h"

#include <simdjson.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "orrin/orrin.h"

namespace orrin::fuzz {
namespace {

bool IsDocumented(int32_t status) {
    switch (status) {
        case ORRIN_OK:
        case ORRIN_ERROR_INVALID_ARGUMENT:
        case ORRIN_ERROR_NOT_FOUND:
        case ORRIN_ERROR_REENTRANT:
        case ORRIN_ERROR_NOT_INTERACTABLE:
        case ORRIN_ERROR_INTERNAL:
        case ORRIN_ERROR_INVALID_STATE:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Oracle::CheckStatus(const char* call, int32_t status, int errorLines) {
    if (!kEnabled) {
        return;
    }
    if (!IsDocumented(status)) {
        Fail(call, "returned an undocumented status", std::to_string(status));
    }
    if (status != ORRIN_OK && errorLines != 1) {
        Fail(call, "refused with a number of error lines other than one",
             std::to_string(status) + " with " + std::to_string(errorLines) + " lines");
    }
}

void Oracle::CheckWanted(int32_t mask, int errorLines) {
    if (!kEnabled) {
        return;
    }
    if ((mask & ~(ORRIN_WANT_CPU_IMAGE | ORRIN_WANT_DEPTH)) != 0) {
        Fail("orrin_ar_wanted", "returned bits it never sets", std::to_string(mask));
    }
    if (errorLines != 0) {
        Fail("orrin_ar_wanted", "wrote error lines", std::to_string(errorLines));
    }
}

void Oracle::CheckJson(const char* what, std::string_view text) {
    if (!kEnabled) {
        return;
    }
    // One parser for the whole run: the check must not turn into the fuzzer's main cost.
    static simdjson::dom::parser parser;
    if (parser.parse(text.data(), text.size()).error() != simdjson::SUCCESS) {
        Fail(what, "is not JSON", text);
    }
}

void Oracle::Fail(const char* call, std::string_view why, std::string_view text) {
    std::fprintf(stderr, "oracle: %s %s: %.*s\n", call, std::string(why).c_str(),
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace orrin::fuzz

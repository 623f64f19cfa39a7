#pragma once

#include <cstdint>
#include <string_view>

namespace orrin::fuzz {

// What every answer of the module must look like whatever the input: every status one of the
// header's codes, every refusal exactly one error line, every inspection and every room handed
// to the host readable JSON. Built with ORRIN_FUZZ_ORACLE these checks abort on the first
// breach, so the fuzzer keeps the input as a reproducer; without it they cost nothing and only
// the sanitizers judge.
class Oracle {
public:
    static constexpr bool kEnabled =
#if defined(ORRIN_FUZZ_ORACLE)
        true;
#else
        false;
#endif

    // `errorLines` is how many error lines the call wrote.
    static void CheckStatus(const char* call, int32_t status, int errorLines);
    static void CheckJson(const char* what, std::string_view text);
    // orrin_ar_wanted's answer: a mask of the bits it may set so far, and no error line.
    static void CheckWanted(int32_t mask, int errorLines);

private:
    [[noreturn]] static void Fail(const char* call, std::string_view why, std::string_view text);
};

}  // namespace orrin::fuzz

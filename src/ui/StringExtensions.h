#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Veranto::Extensions {

// Text helpers of the interface. An absent text is the empty view: every operation reads it as
// the empty text.
class StringExtensions {
public:
    // The first letter in upper / lower case, the rest as it is; empty for an empty text. Letters
    // of the Latin, Greek and Cyrillic alphabets change case, any other first character stays.
    static std::string UcFirst(std::string_view text);
    static std::string LcFirst(std::string_view text);
    static bool isNotEmpty(std::string_view text);
    // Every "<br/>" becomes a line break.
    static std::string FromHtml(std::string_view text);
    // 0 for an empty text; otherwise the text as a 32-bit integer (blanks around it and a sign
    // allowed). A text that is no such number gives 0 and one error line.
    static int ToInt(std::string_view text);
    static std::string Bold(std::string_view text);

    // "{0}" ... "{n}" replaced by the arguments, in one pass: argument texts are never read as
    // placeholders, and any other brace text (escapes, "{4}", format specifiers) stays as
    // written. The text is data, never a printf format.
    static std::string Format(std::string_view text, std::string_view arg0);
    static std::string Format(std::string_view text, std::string_view arg0, std::string_view arg1);
    static std::string Format(std::string_view text, std::string_view arg0, std::string_view arg1,
                              std::string_view arg2);
    static std::string format(std::string_view text, std::string_view arg0, std::string_view arg1,
                              std::string_view arg2, std::string_view arg3);

private:
    static std::string Substitute(std::string_view text,
                                  std::initializer_list<std::string_view> args);
    static std::string ChangeFirstLetter(std::string_view text, bool upper);
};

}  // namespace Veranto::Extensions

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text of a word list as other programs write it, made into what a vocabulary file
// holds: one encoding (UTF-8), composed accents, plain quotes and dashes, no markup, and
// at last code page 437.
namespace maint {

// How the bytes of a word list are to be read when they carry no byte-order mark.
enum class TEncoding { Utf8, Cp1252 };

// "»house«" for a message, or the code of a single control character ("U+0009").
std::string ShownCharacters(std::string_view utf8);

// The encoding an --encoding value names (utf-8, cp1252, windows-1252; any case).
std::optional<TEncoding> EncodingNamed(std::string_view name);

// The word list as UTF-8: a UTF-8 byte-order mark dropped, UTF-16 with its byte-order mark
// and Windows-1252 (when chosen) converted into converted (UTF-8 is given back in place).
// Text that is not what it claims to be is refused (TWordListError) with its line; so is
// UTF-8 with overlong forms, surrogates or code points beyond U+10FFFF.
std::string_view Utf8Text(std::string_view bytes, TEncoding encoding, std::string& converted);

// An HTML field as text: tags removed, <br> and <div> as a blank, the entities &nbsp;
// &amp; &lt; &gt; &quot; &apos; and numeric ones decoded.
std::string HtmlAsText(std::string_view html);

// Appends a field of valid UTF-8 to out in code page 437: decomposed accents composed first,
// typographic quotes, dashes and the ellipsis in their plain forms. A character code page
// 437 lacks is refused with the line.
void AppendCp437(std::string& out, std::string_view utf8, size_t line);
// The same written at to, which has room for kCp437Room(utf8.size()) bytes (no character
// takes more in the code page than in UTF-8, and eight bytes are copied at a time); gives
// the end of what was written.
constexpr size_t kCp437Room(size_t utf8Size) { return utf8Size + 8; }
char* PutCp437(char* to, std::string_view utf8, size_t line);

}  // namespace maint

#pragma once

// The layout of a compiled help file (HILFE.LXM), shared by the help compiler that writes it
// and THelpFile that reads it. docs/help-format.md describes it in full. All numbers are
// little-endian; all text is code page 437.

#include <cstdint>
#include <string_view>

namespace tv::helpformat {

// "LXMHLP", Ctrl-Z (so that TYPE stops there), and the format's version.
inline constexpr std::string_view kSignature{"LXMHLP\x1A\x01", 8};

// File header: signature, then a word with the number of index entries.
inline constexpr int kHeaderSize = 10;
// Index entry: help context (word), topic offset from the start of the file (longint).
inline constexpr int kIndexEntrySize = 6;

// A topic: paragraph count (word); each paragraph: flags (byte), length (word), text;
// then the cross reference count (word); each reference: paragraph, offset, length and
// target context (four words).
inline constexpr uint8_t kParagraphWrapped = 0x01;  // flag: wrapped to the window's width
inline constexpr int kCrossRefSize = 8;

}  // namespace tv::helpformat

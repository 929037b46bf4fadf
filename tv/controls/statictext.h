#pragma once

#include <string>
#include <string_view>

#include "tv/cp437.h"
#include "tv/view.h"

namespace tv {

// The mark at the start of a line that makes a static text centre it.
inline constexpr char kCentre = 3;
// The line with the centring mark in front: Centred("Datei öffnen"_cp).
inline TCpText Centred(TCpView line) { return TCpText::FromBytes(std::string(1, kCentre)) + line; }

// A fixed text. "\r" (or "\n") starts a line, a line starting with 03h is centred (also
// where it wraps), lines longer than the view wrap at word boundaries (a word longer than
// the view is cut); blanks at a wrap point are dropped. Rows beyond the view's height are
// not shown.
//
// Palette (into the dialog's): 1 text 6.
class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, TCpView text);

    void Draw() override;
    TPalette GetPalette() const override;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tv

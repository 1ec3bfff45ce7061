// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

// Pairs an identifier as written in text with its colour value, for IdentToColor.
struct TColorIdent {
    std::string_view Name;
    TColor Value;
};

// Names are compared without regard to ASCII case; since they are all distinct, their order does
// not affect the lookup.
constexpr std::array<TColorIdent, 42> ColorIdents{{
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk}, {"clNone", clNone},
}};

// Only A to Z are folded, so bytes outside ASCII must match exactly, and the comparison does not
// depend on the locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTextAscii(std::string_view a, std::string_view b)
{
    // Texts of different lengths never match, which also saves the loop.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Where each of the desktop's 25 colours comes from in a Qt palette.
struct TSystemRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// IdentToColor's counterpart in ColorToQColor indexes this array by the low byte of a system
// colour, so each position must stay at the colour its trailing comment names.
constexpr std::array<TSystemRole, 25> SystemRoles{{
    {QPalette::Active, QPalette::Button},           // clScrollBar
    {QPalette::Active, QPalette::Dark},             // clBackground
    {QPalette::Active, QPalette::Highlight},        // clActiveCaption
    {QPalette::Inactive, QPalette::Mid},            // clInactiveCaption
    {QPalette::Active, QPalette::Window},           // clMenu
    {QPalette::Active, QPalette::Base},             // clWindow
    {QPalette::Active, QPalette::Shadow},           // clWindowFrame
    {QPalette::Active, QPalette::WindowText},       // clMenuText
    {QPalette::Active, QPalette::WindowText},       // clWindowText
    {QPalette::Active, QPalette::HighlightedText},  // clCaptionText
    {QPalette::Active, QPalette::Button},           // clActiveBorder
    {QPalette::Inactive, QPalette::Button},         // clInactiveBorder
    {QPalette::Active, QPalette::Dark},             // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},        // clHighlight
    {QPalette::Active, QPalette::HighlightedText},  // clHighlightText
    {QPalette::Active, QPalette::Button},           // clBtnFace
    {QPalette::Active, QPalette::Dark},             // clBtnShadow
    {QPalette::Disabled, QPalette::Text},           // clGrayText
    {QPalette::Active, QPalette::ButtonText},       // clBtnText
    {QPalette::Inactive, QPalette::WindowText},     // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},            // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},           // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},         // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},      // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},      // clInfoBk
}};

} // namespace

// A linear scan returning the first case-insensitive match; unknown text, including an empty one,
// gives nullopt.
std::optional<TColor> IdentToColor(std::string_view text)
{
    for (const TColorIdent& ident : ColorIdents)
        if (SameTextAscii(text, ident.Name))
            return ident.Value;
    return std::nullopt;
}

// A negative value is a system colour only when its top byte is exactly 0x80 and its low byte is
// below 25; the middle bytes are ignored, so 0x80000105 takes index 5. Any other negative value
// gives black.
QColor ColorToQColor(TColor color, const QPalette& palette)
{
    if (color < 0) {
        const std::uint32_t n = static_cast<std::uint32_t>(color) & 0xFFu;
        if ((static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u && n < SystemRoles.size())
            return palette.color(SystemRoles[n].Group, SystemRoles[n].Role);
        return QColor(0, 0, 0);
    }
    // For a non-negative value the low byte is red, the next green and the third blue: 0x00204080
    // gives red 0x80, green 0x40, blue 0x20; the top byte is ignored.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QColor ColorToQColor(TColor color)
{
    // Uses the application palette as it stands at the moment of the call.
    return ColorToQColor(color, QGuiApplication::palette());
}

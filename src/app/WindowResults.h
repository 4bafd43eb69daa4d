#pragma once

// Result codes a window ends with to ask the main panel for the next window
// (see AreaWindows): the Records window's Yes opens the Title Strips window,
// Artists opens the Artists window; the Title Strips window's Yes opens the
// Records window.
namespace WindowResults {
constexpr int Yes = 6;
constexpr int Artists = 10;
} // namespace WindowResults

#pragma once

// The result codes a window closes with to ask the main panel for the
// window to open next.
namespace WindowResults {
constexpr int Yes = 6;
constexpr int Artists = 10;
}

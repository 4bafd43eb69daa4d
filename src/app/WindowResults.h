#pragma once

namespace WindowResults { constexpr int Yes = 6; constexpr int Artists = 10; }

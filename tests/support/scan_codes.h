// DirectInput scan codes of the keys the game reads, for injecting presses.
#pragma once

namespace scan_code {

constexpr int kEscape = 0x01;
constexpr int kF1 = 0x3B;
constexpr int kZ = 0x2C;
constexpr int kX = 0x2D;
constexpr int kP = 0x19;
constexpr int kLShift = 0x2A;
constexpr int kLControl = 0x1D;
constexpr int kUp = 0xC8;
constexpr int kDown = 0xD0;
constexpr int kLeft = 0xCB;
constexpr int kRight = 0xCD;

}  // namespace scan_code

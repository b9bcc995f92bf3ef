// The pace and the geometry of the table's animations, named once.
//
// The layout gives each timer its period from here, and the animation
// handlers take their steps and end points from here, so the two never drift
// apart.
#pragma once

namespace tavrell::timing {

// Timer periods in milliseconds.
inline constexpr int DealingPeriod = 50;       // one rule of the dealing chain
inline constexpr int StretchPeriod = 1;        // one height step of the growth
inline constexpr int ShrinkPeriod = 1;         // one height step of the shrink
inline constexpr int FlashPeriod = 70;         // one phase of a flashing label
inline constexpr int MoneySpinningPeriod = 5;  // one step of the counting bank
inline constexpr int CoinsDelay = 200;         // the coins sound after the cash register
inline constexpr int SlidingPeriod = 20;       // one step of a dealt card

// A flash re-arms its timer this many times: six ticks in all.
inline constexpr int FlashRearms = 5;

}  // namespace tavrell::timing

namespace tavrell::geometry {

// The window's height without and with the split hand's row.
inline constexpr int RestHeight = 302;
inline constexpr int SplitHeight = 372;
inline constexpr int HeightStep = 10;

// Card canvases: one per slot, 24 pixels apart, parked off the left edge.
inline constexpr int CardWidth = 44;
inline constexpr int CardHeight = 66;
inline constexpr int CardStep = 24;
inline constexpr int ParkOffset = -320;
inline constexpr int DealerRowTop = 58;
inline constexpr int PlayerRowTop = 161;
inline constexpr int SplitRowTop = 228;

// Where the canvas of slot 1..12 waits before it is dealt.
constexpr int parkedLeft(int slot) { return (slot - 1) * CardStep + ParkOffset; }
// A sliding card moves while its Left is below this mark.
constexpr int slideMark(int slot) { return (slot - 1) * CardStep; }

// The split arrow beside the main hand and beside the split hand.
inline constexpr int ArrowTopMainHand = 189;
inline constexpr int ArrowTopSplitHand = 256;

}  // namespace tavrell::geometry

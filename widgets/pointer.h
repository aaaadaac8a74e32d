// The triangle pointer that marks the current choice.
#pragma once

// The flag's two values as the menus pass them.
inline constexpr int kShowPointer = 1;
inline constexpr int kErasePointer = 0;

// flag kShowPointer (1) draws the pointer centred on (x, y); any other flag erases its 5 x 5
// square. A centre given as numbers is rounded, halves to the even neighbour.
void DrawPointer(int x, int y, int flag);
void DrawPointer(double x, double y, int flag);

// The triangle pointer that marks the current choice.
#pragma once

// flag 1 draws the pointer centred on (x, y); any other flag erases its 5 x 5 square.
void DrawPointer(double x, double y, int flag);

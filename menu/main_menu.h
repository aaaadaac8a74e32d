// One menu pass: the whole screen redrawn, the main menu's pointer loop and the choice carried out.
#pragma once

void RunMenuPass();

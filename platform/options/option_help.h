// The help line of each option, for the usage text.
#pragma once

#include "platform/options/option_table.h"

// "print this help and exit": what --help says of the option.
const char* OptionHelp(OptionName name);

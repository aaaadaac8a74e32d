// The help line of each option, as --help shows it. Kept apart from the option table, so that a
// program that shows no usage text (the page) links none of it; the switch names every option, so
// the compiler asks for the line of an option added to the table.
#include "platform/options/option_help.h"

#include "platform/options/speech_service_help.h"

const char* OptionHelp(OptionName name) {
  using enum OptionName;
  switch (name) {
    case kHelp:
      return "print this help and exit";
    case kVersion:
      return "print the version and exit";
    case kFullscreen:
      return "start full-screen (the default)";
    case kWindow:
      return "start in a window";
    case kScale:
      return "a window of N x 320 by N x 240 pixels (N x 200 with square pixels)";
    case kIntegerScale:
      return "whole multiples: vertical (the default) whole rows at the shape, both "
             "per axis";
    case kAspect:
      return "the picture's shape: 4:3 as a 320 x 200 display had, or 16:10";
    case kFont:
      return "read the font from FILE instead of looking for scr13.fnt";
    case kState:
      return "also write the game state as JSON";
    case kFrames:
      return "write DIR/00001.png, ...: the screen before each key";
    case kInstant:
      return "draw the slide-open and the burst at drawing speed, unpaced";
    case kScreenshotDir:
      return "where F12 writes its pictures";
    case kScreenshotShape:
      return "raw: the 320 x 200 picture (the default); 4:3: as shown on a 4:3 screen, "
             "1600 x 1200";
    case kKeys:
      return "pc: digits and + only; modern: also arrows, Enter/Space, Escape/Backspace";
    case kGif:
      return "also write the session as an animated GIF, paced like the window";
    case kSpeech:
      return "what the menu says: brief (the option alone), or full with descriptions "
             "and MP";
    case kSpeechRate:
      return SpeechRateHelp();
    case kSpeechVoice:
      return SpeechVoiceHelp();
    case kBraille:
      return "show what the menu says on your braille display, through brltty";
    case kAudioCues:
      return "a short tone when the pointer wraps or a use is refused, pitched by row and "
             "panned by column";
    case kNarration:
      return "also write what the menu says, a line each: the key, a tab, the words";
    case kWindowKeys:
      return "a 0 byte and the next are one key; the window's own (0 59 = F1 to 0 62 = F4) "
             "act as there";
  }
  return "";
}

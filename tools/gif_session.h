// The replay's animated picture of a session: which states the program drew become frames and
// how long each shows, paced as the window shows a player the same keys.
#pragma once

#include <string>

enum class Animation : unsigned char;

// How long each kind of frame shows, in hundredths of a second (GIF's unit).
inline constexpr int kGifKeyWait_cs = 100;    // a state the program waits in, till the next key
inline constexpr int kGifLastState_cs = 300;  // the state the session ends in, before it loops
inline constexpr int kGifSlideFrames = 20;    // the slide-open, as 20 of its steps...
inline constexpr int kGifSlideFrame_cs = 2;   // ...of 2 each: 0.4 s
inline constexpr int kGifBurstFrame_cs = 2;   // each burst frame: about one display refresh

// Back to no frames.
void StartGifSession();
// The program waits for a key in the state it has drawn.
void GifKeyHandedOver();
// A step of an animation is drawn: every burst frame becomes a frame, and kGifSlideFrames evenly
// spread steps of a slide-open, its last step among them.
void GifAnimationStep(Animation animation, int step, int steps);
// Adds the state the session ended in and writes the frames as a 640 x 480 GIF. Returns false,
// with a reason in `error`, when it cannot be written.
bool FinishGifSession(const std::string& path, std::string* error);

// The replay's animated picture of a session: which states the program drew become frames and
// how long each shows, paced as the window shows a player the same keys. Frames are written to
// the file as the session goes, so its memory does not grow with the number of keys.
#pragma once

#include <string>

enum class Animation : unsigned char;

// How long each kind of frame shows, in hundredths of a second (GIF's unit).
inline constexpr int kGifKeyWait_cs = 100;    // a state the program waits in, till the next key
inline constexpr int kGifLastState_cs = 300;  // the state the session ends in, before it loops
inline constexpr int kGifSlideFrames = 20;    // the slide-open, as 20 of its steps...
inline constexpr int kGifSlideFrame_cs = 2;   // ...of 2 each: 0.4 s
inline constexpr int kGifBurstFrame_cs = 2;   // each burst frame: about one display refresh

// Called when a frame cannot be written during the session (a full disk, no memory left), with
// the reason; it is not expected to return (the replay ends there).
using GifFailure = void (*)(const std::string& reason);

// Starts a session writing to `path` as a 640 x 480 GIF; the file is made at the first frame.
void StartGifSession(const std::string& path, GifFailure on_failure);
// The program waits for a key in the state it has drawn.
void GifKeyHandedOver();
// A step of an animation is drawn: every burst frame becomes a frame, and kGifSlideFrames evenly
// spread steps of a slide-open, its last step among them.
void GifAnimationStep(Animation animation, int step, int steps);
// Adds the state the session ended in and finishes the file. Returns false, with a reason in
// `error`, when it cannot be written.
bool FinishGifSession(std::string* error);
// Closes the file unfinished, for a run whose outputs are being removed.
void AbandonGifSession();

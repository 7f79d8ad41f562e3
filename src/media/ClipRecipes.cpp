/*
 * Holds the game's sound effects as a table from clip name to a function that synthesises the clip
 * from tones, noise or both. A recipe opens a mix with its full length in seconds, lays in parts
 * by start and duration, and returns the result. Building the table makes no sound data; that
 * waits until a recipe is called. Every part ends within its mix's length, so lengthening or
 * delaying one may mean raising that length too.
 */
#include "media/ClipRecipes.h"

namespace kw {

const ClipRecipes& GameClipRecipes() {
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const ClipRecipes recipes = {
        {"buttonClick", [](int r) { ToneMix m(r, 0.05); m.Noise(0, 0.05, 0.5f, 120.0); m.Tone(0, 0.03, 2000, 0.3f, 150.0); return m.Done(); }},
        {"repetition", [](int r) {
             ToneMix m(r, 0.22);
             m.Tone(0, 0.09, NoteHz(15), 0.28f, 18.0, 3);     // C6
             // Starts 0.03 s before the first note ends, so the two overlap, and finishes at 0.06
             // + 0.16 = 0.22, the mix's full length.
             m.Tone(0.06, 0.16, NoteHz(22), 0.26f, 14.0, 3);  // G6
             return m.Done();
         }},
        {"notThisOne", [](int r) { ToneMix m(r, 0.14); m.Tone(0, 0.14, 180, 0.22f, 22.0, 1, -250.0); return m.Done(); }},
        {"charSound", [](int r) { ToneMix m(r, 0.03); m.Noise(0, 0.03, 0.18f, 250.0, 0.5); return m.Done(); }},
        {"lightOnOff", [](int r) { ToneMix m(r, 0.08); m.Noise(0, 0.02, 0.4f, 200.0); m.Noise(0.04, 0.03, 0.3f, 200.0); return m.Done(); }},
        {"cameraClick", [](int r) {
             ToneMix m(r, 0.18);
             m.Noise(0, 0.04, 0.6f, 90.0);
             m.Noise(0.07, 0.08, 0.5f, 50.0, 0.3);
             return m.Done();
         }},
        {"timerWarning", [](int r) {
             ToneMix m(r, 0.45);
             m.Tone(0, 0.14, 880, 0.35f, 2.0, 5);
             // The first beep ends at 0.14, which leaves 0.08 s of silence before this one.
             m.Tone(0.22, 0.14, 880, 0.35f, 2.0, 5);
             return m.Done();
         }},
        {"levelComplete", [](int r) {
             ToneMix m(r, 1.2);
             // Semitones from A4: 3 is C5, and 15, twelve higher, is the C an octave up.
             const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
             // Notes start at 0, 0.13, 0.26 and 0.39; the last is held 0.7 s and ends at 1.09,
             // inside the 1.2 s mix.
             for (int i = 0; i < 4; ++i) m.Tone(0.13 * i, i == 3 ? 0.7 : 0.16, NoteHz(notes[i]), 0.3f, 3.0, 3);
             return m.Done();
         }},
        {"splash", [](int r) {
             ToneMix m(r, 1.6);
             const int notes[] = {3, 10, 15};  // C5 G5 C6, held together as a swell
             for (int i = 0; i < 3; ++i) m.Tone(0.08 * i, 1.4, NoteHz(notes[i]), 0.22f, 2.0, 3);
             return m.Done();
         }},
        {"levelFailed", [](int r) {
             ToneMix m(r, 1.4);
             const int notes[] = {-2, -5, -9, -14};  // G4 E4 C4 G3
             // The last note starts at 0.66 and ends at 1.36 of 1.4 s; it alone has a nonzero
             // final argument.
             for (int i = 0; i < 4; ++i) m.Tone(0.22 * i, i == 3 ? 0.7 : 0.24, NoteHz(notes[i]), 0.3f, 2.5, 3, i == 3 ? -20.0 : 0.0);
             return m.Done();
         }},
        {"carPurchased", [](int r) {
             ToneMix m(r, 1.0);
             m.Tone(0, 0.9, NoteHz(19), 0.25f, 4.0);   // E6
             m.Tone(0, 0.9, NoteHz(26), 0.12f, 6.0);   // B6
             m.Tone(0.12, 0.85, NoteHz(31), 0.2f, 4.0);  // E7
             return m.Done();
         }},
        {"xpIncreament", [](int r) { ToneMix m(r, 0.12); m.Tone(0, 0.12, 700, 0.3f, 10.0, 3, 4000.0); return m.Done(); }},
        {"horn", [](int r) {
             ToneMix m(r, 1.0);
             m.Tone(0, 1.0, 370, 0.22f, 0.3, 7);
             m.Tone(0, 1.0, 440, 0.22f, 0.3, 7);
             return m.Done();
         }},
        {"robotToCar", [](int r) { ToneMix m(r, 0.6); m.Tone(0, 0.6, 200, 0.3f, 1.0, 5, 900.0); return m.Done(); }},
        {"carToRobot", [](int r) { ToneMix m(r, 0.6); m.Tone(0, 0.6, 740, 0.3f, 1.0, 5, -900.0); return m.Done(); }},
        {"blast", [](int r) { ToneMix m(r, 1.2); m.Noise(0, 1.2, 0.8f, 3.5, 0.85); m.Tone(0, 0.4, 60, 0.5f, 6.0); return m.Done(); }},
        {"punchSound", [](int r) { ToneMix m(r, 0.2); m.Noise(0, 0.2, 0.7f, 30.0, 0.8); m.Tone(0, 0.15, 90, 0.5f, 20.0); return m.Done(); }},
        {"stickManPunchSound", [](int r) { ToneMix m(r, 0.2); m.Noise(0, 0.2, 0.6f, 35.0, 0.6); m.Tone(0, 0.12, 150, 0.4f, 25.0); return m.Done(); }},
    };
    return recipes;
}

}  // namespace kw

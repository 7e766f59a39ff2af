#pragma once
// Freed memory back to the system. The C library keeps the blocks a program frees for later use;
// once a large image has been freed it also takes the next large images from its own heap, so the
// images a screen releases when it goes out of sight would stay resident for the rest of the run.
// The toolkit's cache of drawn widget pictures (button faces, frames, icon variants) is emptied
// first: it would otherwise keep pictures of windows that are gone, up to its limit of 10 MB. What
// is still shown draws its pictures again, the same, at its next paint.
// Called where large images have just been released (a screen left, a wizard closed).
void ReturnFreedMemoryToSystem();

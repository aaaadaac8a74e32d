// The texts whose pixels are kept for drawing them again.
#pragma once

// Forgets every kept text; to be called wherever the glyphs they were made from change.
void ForgetKeptTexts();

#pragma once

class Engine;

// Count stars scattered over a box centred on (x, y): each waits a random
// moment, fades in, fades out and is given back to the engine. Nothing for
// a count below 1.
void starBurst(Engine* engine, float x, float y, float width, float height, int count);

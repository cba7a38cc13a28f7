// The demo's built-in scenes, submitted to the polygon batch of the 3D library for
// the current camera's viewport (640 x 480).
#pragma once

struct DemoColorMap;

// About 2,000 jittered triangles tiling the screen in solid colours: unlit,
// flat-lit, Gouraud, some translucent, half of them with their ring reversed.
void SubmitTiling();
// A perspective corridor: textured walls lit by distance, a flat-lit ceiling, a
// Gouraud floor, a colour-keyed grate and a translucent pane.
void SubmitCorridor();

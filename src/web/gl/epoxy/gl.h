#pragma once
// The renderers include libepoxy's header for OpenGL 3.3 core; in the browser the same calls are
// WebGL 2's, declared by the OpenGL ES 3.0 header.

#include <GLES3/gl3.h>

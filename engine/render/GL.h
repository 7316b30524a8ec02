#pragma once
// The one place that includes the GL ES 2 headers, so that every drawing file sees the same declarations.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

/*
 * Marks the exported functions as visible outside the shared library.
 */
#pragma once

#define BVHELPERFUNC_EXPORT __attribute__((visibility("default")))

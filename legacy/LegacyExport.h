/*
 * Marks a function as exported from the shared library.
 */
#pragma once

#define LEGACY_EXPORT __attribute__((visibility("default")))

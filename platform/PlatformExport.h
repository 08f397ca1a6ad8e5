/*
 * Marks the platform library's classes and functions as exported from its shared object.
 */
#pragma once

#define BVPLATFORM_EXPORT __attribute__((visibility("default")))

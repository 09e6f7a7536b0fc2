#pragma once

// Marks the module's exported classes and functions; everything else in the
// module is built with hidden visibility.
#define QELMODEL_EXPORT __attribute__((visibility("default")))

/*
 * Defines the folder from a macro, fixed when this is compiled.
 */
#include "support/library.h"

const char* const quib::test::library_folder = QUIB_LIBRARY_FOLDER;

#pragma once

#include <QString>

#include <sys/types.h>

// Why a thing of this kind (a stat mode) is no file to read or replace; empty for a
// regular file.
QString notARegularFile(mode_t mode);

#pragma once
// The program's "HAND" cursor: a 32 x 32 two-colour pointing hand, white with
// a black outline, whose hot spot is the fingertip at column 5, row 0.

#include <QCursor>

// A new cursor each call; every call gives the same picture.
QCursor HandCursor();

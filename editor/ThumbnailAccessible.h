#pragma once
// ThumbnailView1 to assistive technology: a list whose items are the
// thumbnails' cells, each named after its item, with its place on the screen
// and whether it is selected or current. Qt's own item-view interfaces know
// only lists, tables and trees of one level; these cells are the items of two
// roots in one grid.

// Installs the factory that gives TThumbnailView its interface; once is enough.
void InstallThumbnailAccessibility();

#pragma once

class QFont;

// One font set-up per face, not per size. Qt makes a font engine for every pixel size of a face,
// and each one asks fontconfig again how to render it (a substitution and a match over every
// installed font, about a millisecond), although the answer does not change with the size: a
// window that scales its fonts to its size would pay that for almost every frame of a border drag.
// Here the first size of each face is made the usual way, and every later size is derived from it
// with the face's rendering settings, as Qt itself derives the sizes of a raw font.
namespace fontfaces {

// Readies `font`, given a pixel size, so that Qt finds its engine made when the font is first
// used: derived from the engine of the face's first font, or, for a new face, made the usual way
// right now. A font Qt would not derive keeps Qt's own way.
void prepare(const QFont &font);

// Whether `font`'s engine was derived from its face's first size.
bool isDerived(const QFont &font);

}  // namespace fontfaces

#pragma once

#include <QString>

// Item pictures of the offer printout: a file named exactly as the item's code in the folder
// "Images" beside the database, and nowhere else.
namespace OfferPicturePath {

// The pictures folder beside the database (no trailing separator).
QString PicturesFolder();

// The picture file of the code inside the folder, or an empty text when the code cannot name a
// file there (empty, ".", "..", holding "/", "\" or a NUL) or no such regular file exists inside it
// (a link that leads out of the folder counts as none).
QString Resolve(const QString& folder, const QString& code);

} // namespace OfferPicturePath

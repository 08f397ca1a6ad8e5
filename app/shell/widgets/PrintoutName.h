#pragma once

#include <QString>

// The name a document's printout goes by, as the PDF file proposed for it and, where nothing else
// is fixed, as the print job's title: the document's kind in words and its number in ten digits
// ("Складова разписка 0000000001").
QString DocumentPrintoutName(const QString& kind, qint64 number);

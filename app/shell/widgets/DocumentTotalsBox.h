#pragma once

class CSortedListCtrl;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The bottom right corner of a document view: the totals list with the view's save and print
// buttons under it, kept at the bottom. The view adds its buttons to `buttons`.
struct DocumentTotalsBox {
    CSortedListCtrl* list = nullptr; // carries the id as its object name
    QHBoxLayout* buttons = nullptr;
    QVBoxLayout* box = nullptr;

    static DocumentTotalsBox Create(QWidget* view, int totalsId);
};

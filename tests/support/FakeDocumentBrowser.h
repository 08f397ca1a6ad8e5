#pragma once

#include "app/shell/DocumentBrowserHook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Stands in for the document browser module while it lives (for programs that link bvshell):
// records every request and answers the document the test chose, or nothing, as when the
// operator leaves the browser. The hook is emptied again when it goes.
class FakeDocumentBrowser {
public:
    FakeDocumentBrowser() {
        DocumentBrowserHook::Install([this](CBrinvastelDoc&, const DocumentBrowserRequest& request,
                                            QWidget*) -> QList<ChosenDocument> {
            requests.append(request);
            if (!answer)
                return {};
            return {*answer};
        });
    }
    ~FakeDocumentBrowser() { DocumentBrowserHook::Install({}); }
    FakeDocumentBrowser(const FakeDocumentBrowser&) = delete;
    FakeDocumentBrowser& operator=(const FakeDocumentBrowser&) = delete;

    // Each request as "mode partner multiSelect text", e.g. "20 0 0 A1".
    QStringList described() const {
        QStringList texts;
        for (const DocumentBrowserRequest& request : requests)
            texts.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(request.mode)
                             .arg(request.partnerId)
                             .arg(int(request.multiSelect))
                             .arg(request.text));
        return texts;
    }

    QList<DocumentBrowserRequest> requests;
    std::optional<ChosenDocument> answer;
};

#include "app/stockops/TransferDefaults.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/records/st_user.h"
#include "platform/Profile.h"

QString TransferDefaults::GivenBy(CBrinvastelDoc& doc, const QString& sourceStoreMol) {
    if (!sourceStoreMol.isEmpty())
        return sourceStoreMol;
    const auto& mode = OptionKeys::kAutoCompleteNameMode;
    switch (Profile::GetInt(Profile::Settings, mode.key, mode.fallback)) {
    case 1:
        return Profile::GetString(Profile::SessionData, OptionKeys::kSellsLastAutoCompleteName.key);
    case 2: {
        st_user user;
        return doc.LoadUser(doc.GetCurrentUser().username, &user) == 1 ? user.realname : QString();
    }
    default:
        return {}; // mode 3 names the store's person again, who is not there
    }
}

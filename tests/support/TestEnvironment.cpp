/*
 * Sets up the per-test fixture. The constructor records the current profile and folder locations,
 * makes four folders in the test's own temporary folder and points the program at them. The
 * destructor points the program back at the recorded locations.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// Makes the folder under the temporary one and gives it with a trailing "/".
QString MakeFolder(const QTemporaryDir& temp, const QString& name) {
    const QString folder = temp.filePath(name) + u'/';
    if (!QDir().mkpath(folder))
        ADD_FAILURE() << "cannot create " << folder.toStdString();
    return folder;
}

} // namespace

// The previous locations are read before anything is overridden. m_temp is declared before the
// folder members, so it already exists when MakeFolder runs in these initializers.
TestEnvironment::TestEnvironment()
    : m_previousProfile(Profile::Location()), m_previousProgram(Folders::ProgramFolder()),
      m_previousAppData(Folders::CommonAppData()), m_previousDocuments(Folders::Documents()),
      m_profileFolder(MakeFolder(m_temp, u"profile"_s)), m_programFolder(MakeFolder(m_temp, u"program"_s)),
      m_appDataFolder(MakeFolder(m_temp, u"appdata"_s)),
      m_documentsFolder(MakeFolder(m_temp, u"documents"_s)) {
    if (!m_temp.isValid())
        ADD_FAILURE() << "no temporary folder: " << m_temp.errorString().toStdString();
    Profile::SetLocation(m_profileFolder);
    Folders::OverrideProgramFolder(m_programFolder);
    Folders::OverrideCommonAppData(m_appDataFolder);
    Folders::OverrideDocuments(m_documentsFolder);
}

TestEnvironment::~TestEnvironment() {
    // Restores the same four locations the constructor overrode; any new override needs a matching
    // line on both sides.
    Profile::SetLocation(m_previousProfile);
    Folders::OverrideProgramFolder(m_previousProgram);
    Folders::OverrideCommonAppData(m_previousAppData);
    Folders::OverrideDocuments(m_previousDocuments);
}

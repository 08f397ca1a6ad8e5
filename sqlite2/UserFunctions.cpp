/*
 * Runs version-2 functions, whose bodies take texts, under SQLite 3's function interface.
 * CreateFunction stores the body and user data in a heap Registration that SQLite keeps as the
 * function's user data and frees with FreeRegistration. Each call enters CallBody, which turns
 * every argument into old-engine text and hands the body a sqlite_func around the context. The
 * body answers through sqlite_set_result_error and reads its data through sqlite_user_data.
 */
#include "sqlite2/UserFunctions.h"

#include "sqlite2/OldEngineText.h"

#include <sqlite3.h>

#include <new>
#include <vector>

// The context of one call of a version-2 function.
struct sqlite_func {
    sqlite3_context* context;
    void* userData;
};

namespace sqlite2compat {

namespace {

struct Registration {
    void (*body)(sqlite_func*, int, const char**);
    void* userData;
};

void CallBody(sqlite3_context* context, int argumentCount, sqlite3_value** values) {
    const auto* registration = static_cast<const Registration*>(sqlite3_user_data(context));
    try {
        // Each argument's text is produced with its buffer, so both vectors stay alive until the
        // body returns.
        std::vector<RealText> buffers(static_cast<size_t>(argumentCount));
        std::vector<const char*> arguments(static_cast<size_t>(argumentCount));
        for (int i = 0; i < argumentCount; ++i) {
            int length = 0;
            arguments[i] = reinterpret_cast<const char*>(OldEngineText(values[i], buffers[i], length));
        }
        sqlite_func call{context, registration->userData};
        registration->body(&call, argumentCount, arguments.data());
    } catch (const std::bad_alloc&) {
        // A failed allocation ends the call with SQLite's out-of-memory result instead of throwing
        // through SQLite's C frames.
        sqlite3_result_error_nomem(context);
    }
}

void FreeRegistration(void* registration) {
    delete static_cast<Registration*>(registration);
}

} // namespace

int CreateFunction(sqlite3* db, const char* name, int argumentCount,
                   void (*body)(sqlite_func* context, int argumentCount, const char** arguments),
                   void* userData) {
    // The nothrow form lets a failed allocation come back as SQLITE_NOMEM rather than an
    // exception.
    auto* registration = new (std::nothrow) Registration{body, userData};
    if (registration == nullptr)
        return SQLITE_NOMEM;
    // On failure SQLite 3 calls the destructor itself.
    return sqlite3_create_function_v2(db, name, argumentCount, SQLITE_UTF8, registration, CallBody, nullptr,
                                      nullptr, FreeRegistration);
}

} // namespace sqlite2compat

void sqlite_set_result_error(sqlite_func* context, const char* text, int length) {
    if (context != nullptr)
        sqlite3_result_error(context->context, text == nullptr ? "" : text, length);
}

void* sqlite_user_data(sqlite_func* context) {
    return context == nullptr ? nullptr : context->userData;
}

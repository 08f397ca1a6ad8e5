#pragma once

#include <string_view>

namespace sqlite2compat {

// True for a statement that is exactly BEGIN or BEGIN TRANSACTION [name], with any letter case,
// white space and comments and an optional ';'. BEGIN DEFERRED, IMMEDIATE or EXCLUSIVE is not.
bool IsPlainBegin(std::string_view statement);

// True for a statement whose main verb is INSERT, REPLACE, UPDATE or DELETE, or one that opens
// with WITH (its verb is known only from the prepared statement: read-only or not).
bool MayChangeRows(std::string_view statement);

} // namespace sqlite2compat

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sqlite2compat {

// For CREATE TABLE and ALTER TABLE ... ADD [COLUMN]: the statement with every column declared
// NUMERIC, DECIMAL, FLOAT, DOUBLE or DOUBLE PRECISION (with or without a size) declared REAL.
// The old engine computed with doubles; under SQLite 3's NUMERIC affinity 20 / 100 is 0.
// Literals, comments and names are never touched. Empty when the statement needs no change.
// CREATE TABLE ... AS SELECT has no column definitions to rewrite: its columns take their types
// from the selected expressions (a REAL column stays REAL, a computed one may have none).
std::optional<std::string> DeclareDecimalColumnsReal(std::string_view statement);

} // namespace sqlite2compat

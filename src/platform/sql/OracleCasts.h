// SPDX-License-Identifier: MIT
#pragma once

#include "SqlNode.h"

// CAST(value AS type) with Oracle's type names and meaning. A VARCHAR2(n) is the value's text
// checked against its size (ORA-25137 when longer, where the engines would cut it or ignore
// the size: ORA_VARCHAR2), a DATE the value read as TO_DATE reads it, a NUMBER the value read
// as TO_NUMBER reads it (decimal comma), rounded to its scale where one is given, a CHAR(n)
// the checked text padded with blanks. The other Oracle names become the engine's kin
// (`typeNames`: PostgreSQL, which refuses the Oracle ones: CLOB text, BINARY_DOUBLE double
// precision, RAW bytea...).
class OracleCasts
{
public:
    OracleCasts() = delete;
    static void rewrite(SqlSeq &seq, bool typeNames);
};

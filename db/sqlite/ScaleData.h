// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Large, plausible data for the benchmarks, added to a demo database: at scale 1 about 1,000
// companies with their transport parameters, 200,000 entities, 1,000,000 materials and
// 100,000 ledger accounts (a chart of accounts per company). The same scale always gives
// the same rows.
class ScaleData
{
public:
    struct Counts
    {
        qint64 companies = 0;
        qint64 entities = 0;
        qint64 materials = 0;
        qint64 accounts = 0;
    };

    static Counts plan(double scale);
    // Adds the rows after the keys already in the file, in one transaction. The logins that
    // see every company also see the new ones.
    static Counts generate(const QString &path, double scale);
    // Adds `count` change history entries of `company`, one save of ten columns a minute back from
    // now, by a few users, under keys after the history sequence's last value (which it advances).
    static void history(const QString &path, qint64 company, qint64 count);
};

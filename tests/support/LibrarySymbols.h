// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

// The address of any global of a loaded library, read from the library's own symbol table as a
// debugger reads it: the module exports only its three functions, and the tests still look at
// the globals behind them. Null when the library has no such symbol (or was stripped).
class LibrarySymbols
{
public:
    static void *address(void *library, const char *name)
    {
        link_map *map = nullptr;
        if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map)
            return nullptr;
        const QHash<QByteArray, quint64> &symbols = table(QString::fromLocal8Bit(map->l_name));
        const auto it = symbols.constFind(QByteArray(name));
        return it == symbols.cend() ? nullptr : reinterpret_cast<void *>(map->l_addr + it.value());
    }

private:
    // Name -> offset of every defined symbol of the file's full table (.symtab), read once.
    static const QHash<QByteArray, quint64> &table(const QString &path)
    {
        static QHash<QString, QHash<QByteArray, quint64>> tables;
        if (const auto it = tables.constFind(path); it != tables.cend())
            return it.value();
        QHash<QByteArray, quint64> &symbols = tables[path];
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return symbols;
        const uchar *image = file.map(0, file.size());
        if (!image || file.size() < qint64(sizeof(Elf64_Ehdr)))
            return symbols;
        const auto *header = reinterpret_cast<const Elf64_Ehdr *>(image);
        const auto *sections = reinterpret_cast<const Elf64_Shdr *>(image + header->e_shoff);
        for (int s = 0; s < header->e_shnum; ++s) {
            if (sections[s].sh_type != SHT_SYMTAB)
                continue;
            const char *names = reinterpret_cast<const char *>(image + sections[sections[s].sh_link].sh_offset);
            const auto *entries = reinterpret_cast<const Elf64_Sym *>(image + sections[s].sh_offset);
            for (size_t e = 0; e < sections[s].sh_size / sizeof(Elf64_Sym); ++e) {
                if (entries[e].st_shndx != SHN_UNDEF && entries[e].st_name)
                    symbols.insert(QByteArray(names + entries[e].st_name), entries[e].st_value);
            }
        }
        return symbols;
    }
};

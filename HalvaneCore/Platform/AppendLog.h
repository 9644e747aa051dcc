#pragma once

#include <QByteArrayList>
#include <QString>

namespace halvane {

// A file of whole lines, appended one line per write. A process that dies after append()
// returned keeps its line; the operating system writes it out.
class AppendLog final
{
public:
    explicit AppendLog(QString path);

    const QString &path() const { return m_path; }

    // Appends one line (a newline is added). False when the file cannot be written.
    bool append(const QByteArray &line) const;
    // The complete lines in order; a last line without its newline (a write cut short) is
    // left out. Empty when the file is missing.
    QByteArrayList readLines() const;
    // Size in bytes; 0 when missing.
    qint64 size() const;
    // Empties the file. False when it cannot.
    bool clear() const;

private:
    QString m_path;
};

} // namespace halvane

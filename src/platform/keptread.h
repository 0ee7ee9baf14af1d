#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {

// A file's whole bytes in a buffer the calling thread keeps for its next file, so that
// reading file after file takes no fresh memory; `slack` zero bytes follow them, for a
// reader that looks a few bytes ahead at once. The bytes stay valid while this lives. A
// second read on the same thread while one is alive gets a buffer of its own; a buffer
// grown past a few megabytes for an outsize file is let go when the read ends.
class KeptFileRead {
public:
    KeptFileRead(const QString& nativePath, qsizetype slack = 0);
    ~KeptFileRead();
    KeptFileRead(const KeptFileRead&) = delete;
    KeptFileRead& operator=(const KeptFileRead&) = delete;

    bool opened() const { return m_opened; } // false: the file could not be opened
    const char* data() const;
    qsizetype size() const { return m_size; }

    struct Buffer {
        std::unique_ptr<char[]> data;
        qsizetype capacity = 0;
        bool busy = false;
    };

private:
    Buffer* m_buffer;
    Buffer m_own; // when the thread's buffer is in use
    qsizetype m_size = 0;
    bool m_opened = false;
};

// The file's whole bytes in `out`, sized to them, with `slack` zero bytes after them in its
// room (kept while the array is only shortened or copied), for a reader that looks a few
// bytes ahead and a caller that keeps the bytes after: no copy of them is made. False, with
// `out` empty, where the file cannot be opened as a file.
bool readWholeFile(const QString& nativePath, qsizetype slack, QByteArray& out);

} // namespace platform

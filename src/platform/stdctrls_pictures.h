#pragma once

namespace platform {

// While one of these lives on a thread, readPicture answers a name it has already read
// there without looking at the disk again: building a page asks for the same few
// pictures hundreds of times within a few milliseconds. Outside of one every read
// checks the file as before. Batches nest; the outermost one forgets what it held.
class PictureBatch {
public:
    PictureBatch();
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;
};

} // namespace platform

#pragma once

#include "tools/record/AnimationWriter.h"

#include <filesystem>
#include <memory>

struct WebPAnimEncoder;
struct WebPPicture;

namespace Tarvex {

// A looping, lossless animated WebP. The encoder keeps the compressed
// frames in memory; Finish assembles them and writes the file. Frames equal
// to the one before lengthen it; when all are alike, the library writes a
// still picture.
class TWebpWriter final : public TAnimationWriter {
public:
    TWebpWriter(std::filesystem::path file, int width, int height);
    ~TWebpWriter() override;

    void AddFrame(const TSurface& frame, int delayCs) override;
    void Finish() override;

private:
    struct TDeleteEncoder {
        void operator()(WebPAnimEncoder* encoder) const;
    };
    struct TFreePicture {
        void operator()(WebPPicture* picture) const;
    };

    void Check(int webpResult, const char* what) const;

    std::filesystem::path m_file;
    std::unique_ptr<WebPAnimEncoder, TDeleteEncoder> m_encoder;
    std::unique_ptr<WebPPicture, TFreePicture> m_picture;
    int m_timestampMs { 0 };
    bool m_finished { false };
};

} // namespace Tarvex

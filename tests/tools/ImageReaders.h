#pragma once

#include "platform/gfx/Color.h"
#include "tests/tools/ToolsTestFiles.h"

#include <gif_lib.h>
#include <png.h>
#include <webp/demux.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex::Testing {

// A picture read back from a file, pixels 0xRRGGBB, rows top-down.
struct TPicture {
    int Width { 0 };
    int Height { 0 };
    std::vector<TColor> Pixels;
    TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

inline std::optional<TPicture> ReadPng(const std::filesystem::path& file)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    struct TFree {
        png_image* Image;
        ~TFree() { png_image_free(Image); }
    } release { &image };
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return std::nullopt;
    TPicture picture { static_cast<int>(image.width), static_cast<int>(image.height), {} };
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.Pixels.push_back(MakeColor(rgb[i], rgb[i + 1], rgb[i + 2]));
    return picture;
}

// A GIF read whole with giflib, and every frame composed the way a viewer
// shows it: frames leave what they do not cover, and their transparent
// pixels, as it was.
struct TGifReadBack {
    int Width { 0 };
    int Height { 0 };
    std::vector<TPicture> Frames;
    std::vector<GifImageDesc> Areas;
    std::vector<int> DelaysCs;
    bool LoopsForever { false };
};

inline std::optional<TGifReadBack> ReadGif(const std::filesystem::path& file)
{
    struct TClose {
        void operator()(GifFileType* gif) const
        {
            int ignored = 0;
            DGifCloseFile(gif, &ignored);
        }
    };
    int error = 0;
    std::unique_ptr<GifFileType, TClose> gif(DGifOpenFileName(file.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || !gif->SColorMap)
        return std::nullopt;

    TGifReadBack result;
    result.Width = gif->SWidth;
    result.Height = gif->SHeight;
    TPicture canvas { gif->SWidth, gif->SHeight,
        std::vector<TColor>(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, clBlack) };
    const GifColorType* colors = gif->SColorMap->Colors;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& area = image.ImageDesc;
        GraphicsControlBlock control {};
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) != GIF_OK)
            control = GraphicsControlBlock { DISPOSAL_UNSPECIFIED, false, -1, NO_TRANSPARENT_COLOR };
        for (int y = 0; y < area.Height; ++y) {
            for (int x = 0; x < area.Width; ++x) {
                int index = image.RasterBits[y * area.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const GifColorType& c = colors[index];
                canvas.Pixels[static_cast<std::size_t>(area.Top + y) * canvas.Width + area.Left + x] =
                    MakeColor(c.Red, c.Green, c.Blue);
            }
        }
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0"
                && e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
                result.LoopsForever =
                    data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
            }
        }
        result.DelaysCs.push_back(control.DelayTime);
        result.Areas.push_back(area);
        result.Frames.push_back(canvas);
    }
    return result;
}

// Every frame of an animated WebP, fully composed.
struct TWebpReadBack {
    std::vector<TPicture> Frames;
    std::vector<int> TimestampsMs;
    unsigned LoopCount { 1 };
};

inline std::optional<TWebpReadBack> ReadWebp(const std::filesystem::path& file)
{
    const std::string bytes = ReadBytes(file);
    WebPData data { reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() };
    WebPAnimDecoderOptions options {};
    if (!WebPAnimDecoderOptionsInit(&options))
        return std::nullopt;
    options.color_mode = MODE_RGBA;
    struct TDelete {
        void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
    };
    std::unique_ptr<WebPAnimDecoder, TDelete> decoder(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info {};
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return std::nullopt;

    TWebpReadBack result;
    result.LoopCount = info.loop_count;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* rgba = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &timestamp))
            return std::nullopt;
        TPicture picture { static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), {} };
        for (std::size_t i = 0; i < static_cast<std::size_t>(picture.Width) * picture.Height; ++i)
            picture.Pixels.push_back(MakeColor(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]));
        result.Frames.push_back(std::move(picture));
        result.TimestampsMs.push_back(timestamp);
    }
    return result;
}

} // namespace Tarvex::Testing

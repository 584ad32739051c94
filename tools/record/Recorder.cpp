#include "tools/record/Recorder.h"

#include "engine/BitmapTarget.h"
#include "engine/MouseTravel.h"
#include "engine/Unit2.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/headless/SystemServices.h"
#include "tools/record/GifWriter.h"
#include "tools/record/PendingFile.h"
#include "tools/record/PngWriter.h"
#include "tools/record/Progress.h"
#include "tools/record/RecordError.h"
#include "tools/record/RecordRandom.h"
#include "tools/record/WebpWriter.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace Tarvex {

namespace {

// Runs work on one output; its failures name the file the user asked for,
// not the temporary one.
template <typename TWork> auto ForOutput(const TPendingFile& file, TWork&& work)
{
    try {
        return work();
    } catch (const ERecordError& error) {
        throw ERecordError(error.Code(), "cannot write '" + file.Target().string() + "': " + error.what());
    }
}

std::unique_ptr<TAnimationWriter> MakeAnimationWriter(
    TAnimFormat format, const std::filesystem::path& file, int width, int height)
{
    switch (format) {
    case TAnimFormat::afGif:
        return std::make_unique<TGifWriter>(file, width, height);
    case TAnimFormat::afWebp:
        return std::make_unique<TWebpWriter>(file, width, height);
    case TAnimFormat::afNone:
        break;
    }
    throw ERecordError(TExitCode::BadArguments, "no animation format for '" + file.string() + "'");
}

} // namespace

int FrameDelayCs(int intervalMs) { return std::max(2, (intervalMs + 5) / 10); }

void Record(const TRecordOptions& options, TMemoryRegistryStore& store, std::ostream& progressOut, bool showProgress)
{
    const int width = options.Width;
    const int height = options.Height;

    TSeededRandom random;
    PrepareRecordRandom(random, options.Seed);
    THeadlessSystemServices services(store, random, width, height);
    // The program seeds its generator before anything else, as the saver does.
    services.Random().Randomize();

    std::optional<TPendingFile> pngFile;
    if (options.Png)
        pngFile.emplace(*options.Png);
    std::optional<TPendingFile> animFile;
    std::unique_ptr<TAnimationWriter> anim;
    if (options.Anim) {
        animFile.emplace(*options.Anim);
        anim = ForOutput(
            *animFile, [&] { return MakeAnimationWriter(options.AnimFormat, animFile->TempPath(), width, height); });
    }

    TBitmapTarget target(services.Glyphs(), width, height);
    MouseTravelBudget mouseTravel;
    // The worker is never resumed: frames are stepped here, one after the
    // other, with none of the live saver's pauses between them.
    MoveTimer engine(services, target, mouseTravel);
    const int delayCs = FrameDelayCs(engine.Interval);

    {
        TProgress progress(progressOut, showProgress, options.Frames);
        for (int frame = 1; frame <= options.Frames; ++frame) {
            engine.Step();
            if (anim)
                ForOutput(*animFile, [&] { anim->AddFrame(target.Surface(), delayCs); });
            progress.Show(frame);
        }
    }

    if (anim) {
        ForOutput(*animFile, [&] { anim->Finish(); });
        animFile->Commit();
    }
    if (pngFile) {
        ForOutput(*pngFile, [&] { WritePng(target.Surface(), pngFile->TempPath()); });
        pngFile->Commit();
    }
}

} // namespace Tarvex

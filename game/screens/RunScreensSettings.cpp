/*
 * Fills one settings record from three data files, each read by a callback that picks its fields
 * by name and gives the numbers their allowed range. The title's values are nested in the
 * IntroLayer file, although they land in a struct of their own. A failed check leaves by
 * exception, so the caller never receives a half-filled record.
 */
#include "game/screens/RunScreensSettings.h"

#include "engine/data/DataFile.h"

namespace game {

RunScreensSettings LoadRunScreensSettings(const std::filesystem::path& folder) {
    RunScreensSettings s;
    engine::DataFile::Read(folder, "IntroLayer", [&](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        s.Intro.WaitDuration = r.Float("WaitDuration", 0.0f, 60.0f);
        s.Intro.FadeDuration = r.Float("FadeDuration", 0.0f, 60.0f);
        const engine::RecordReader title = r.Object("Title");
        s.Title.Text = title.String("Text");
        // The ranges cover numbers only, so an empty title is refused by hand.
        if (s.Title.Text.empty()) title.Fail("Text", "must not be empty");
        s.Title.Position = title.Vector3("Position", -1000.0f, 1000.0f);
        s.Title.CharacterSize = title.Float("CharacterSize", 0.01f, 100.0f);
        s.Title.FontSize = title.Int("FontSize", 8, 256);
    });
    engine::DataFile::Read(folder, "LoaderOverlay", [&](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        s.Loader.FadeDuration = r.Float("FadeDuration", 0.0f, 60.0f);
        s.Loader.CameraFieldOfView = r.Float("CameraFieldOfView", 1.0f, 179.0f);
        s.Loader.BarColor = r.Color("BarColor");
        s.Loader.BarTrackColor = r.Color("BarTrackColor");
    });
    engine::DataFile::Read(folder, "PauseOverlay", [&](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        s.Pause.AutoPause = r.Bool("AutoPause");
        s.Pause.FadeAlpha = r.Float("FadeAlpha", 0.0f, 1.0f);
        s.Pause.ShowDuration = r.Float("ShowDuration", 0.01f, 5.0f);
        // The setting can only lower the music: 0 dB leaves the level as it is, and -80 dB is an
        // amplitude factor of 0.0001.
        s.Pause.PausedMusicVolume = r.Float("PausedMusicVolume", -80.0f, 0.0f);
    });
    return s;
}

}  // namespace game

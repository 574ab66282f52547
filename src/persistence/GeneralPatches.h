// Repairs of older progress, run once after every load: each patch applies only to saves
// older than its release version, which the next save raises, so none runs twice. Also the
// desktop store's two file passes: renaming old historical copies and the pre-load migration.
#pragma once

namespace glyphrun {

class AStorage;

class GeneralPatches {
 public:
  static void AfterProgressLoaded();
  // Historical copies "historical_*.txt" become "*.txt.backup" (or go, where that exists).
  static void MigrateHistoricalBackupExtension();
  // Before a desktop store loads: moves an older save folder in when there is one.
  static void PreStorageLoad(AStorage& storage);
};

}  // namespace glyphrun

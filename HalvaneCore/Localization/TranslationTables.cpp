/*
 * Holds the fixed interface texts of the eight languages as key–text rows and turns them into hash
 * tables on request. Each language function lists its rows in one literal. tableFrom decodes both
 * columns from UTF-8 and fills a table, and table() picks the function for a language.
 * LocalizedStrings::translations calls table() once per language when it builds its cache. Keys
 * are shared across languages; when a language leaves a key out, LocalizedStrings::lookup answers
 * with the English text.
 */
#include "HalvaneCore/Localization/TranslationTables.h"

namespace halvane {

namespace {

// One row of a language's list: a key and its text as UTF-8 literals with static lifetime, which
// tableFrom copies into QStrings.
struct Row
{
    // A dotted key such as "nav.apps"; lookup matches it exactly, so every table must spell it the
    // same way.
    const char *key;
    const char *text; // UTF-8
};

// Fills a table in row order after reserving room for every row, so the hash does not grow while
// filling; if a key is listed twice, insert keeps the later text.
LocalizedStrings::Table tableFrom(std::initializer_list<Row> rows)
{
    LocalizedStrings::Table table;
    // initializer_list::size is unsigned; the cast suits QHash::reserve, which takes qsizetype.
    table.reserve(static_cast<qsizetype>(rows.size()));
    // Both columns go through fromUtf8; the keys are ASCII, so they decode unchanged.
    for (const Row &row : rows)
        table.insert(QString::fromUtf8(row.key), QString::fromUtf8(row.text));
    return table;
}

// The English rows, the only table holding every key; the other seven leave out nav.agent and
// nav.privacy. lookup falls back to this table for any key a language lacks, so a key added only
// here appears in English under every language until it is translated.
LocalizedStrings::Table english()
{
    // Every table lists its rows in the same group order: app, nav, action, risk, preview,
    // dashboard, privacy, permission, agent. This makes a missing row easy to spot by comparing
    // tables.
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "Sorrelby your Mac with zero effort."},
        {"nav.overview", "Overview"},
        {"nav.cleanup", "Cleanup"},
        {"nav.duplicates", "Duplicates"},
        {"nav.apps", "Apps"},
        {"nav.organize", "Organize"},
        {"nav.rules", "Rules"},
        {"nav.agent", "AI Agent"},
        {"nav.history", "History"},
        {"nav.privacy", "Privacy"},
        {"nav.settings", "Settings"},
        {"action.scan", "Scan Now"},
        {"action.scanning", "Scanning..."},
        {"action.clean", "Clean Selected"},
        {"action.cleaning", "Cleaning..."},
        {"action.select_recommended", "Select Recommended"},
        {"action.deselect_all", "Deselect All"},
        {"action.reveal_in_finder", "Reveal in Finder"},
        {"action.undo", "Undo Clean"},
        {"action.restoring", "Restoring..."},
        {"action.cancel", "Cancel"},
        {"action.dry_run", "Run Dry Run"},
        {"action.confirm", "Confirm & Apply"},
        {"action.grant_permissions", "Grant Full Disk Access"},
        {"risk.safe", "Safe"},
        {"risk.review", "Review"},
        {"risk.manual", "Manual"},
        {"risk.safe.desc", "Safe to remove. Temporary caches, logs, or redundant installers."},
        {"risk.review.desc", "Review recommended. May contain personal documents, archives, or screenshots."},
        {"risk.manual.desc", "Information only. Protected or sensitive item that Sorrelby Mac will never remove."},
        {"preview.current_free", "Current Free Space"},
        {"preview.selected_size", "Selected for Cleanup"},
        {"preview.projected_free", "Projected Free Space"},
        {"dashboard.reclaimable_now", "Reclaimable Now"},
        {"dashboard.lifetime_reclaimed", "Lifetime Space Reclaimed"},
        {"dashboard.disk_usage", "Disk Storage Usage"},
        {"privacy.title", "Privacy & Security Guarantee"},
        {"privacy.statement", "All file scanning and duplicate detection happens 100% locally on your Mac. When using the AI cleanup agent, only file metadata (file names, sizes, dates) is evaluated. File contents are never opened, read, or transmitted to any server."},
        {"permission.fda_title", "Full Disk Access Required"},
        {"permission.fda_desc", "To discover system caches and unused application leftovers, Sorrelby Mac needs Full Disk Access. Your files never leave your Mac."},
        {"permission.open_settings", "Open System Settings"},
        {"agent.placeholder", "e.g., 'Delete screenshots older than 30 days' or 'Sort Downloads'"},
        {"agent.dry_run_title", "Dry Run Preview (No files changed)"},
        {"agent.offline_badge", "Offline Heuristic Engine Active"},
    });
}

// French rows, without nav.agent and nav.privacy, which therefore show the English texts "AI
// Agent" and "Privacy" under French.
LocalizedStrings::Table french()
{
    // action.undo and action.cancel hold the same text in this table and in no other;
    // agent.placeholder gives one example request where the English row gives two.
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "Nettoyez votre Mac sans effort."},
        {"nav.overview", "Aperçu"},
        {"nav.cleanup", "Nettoyage"},
        {"nav.duplicates", "Doublons"},
        {"nav.apps", "Applications"},
        {"nav.organize", "Organiser"},
        {"nav.rules", "Règles"},
        {"nav.history", "Historique"},
        {"nav.settings", "Paramètres"},
        {"action.scan", "Analyser"},
        {"action.scanning", "Analyse en cours..."},
        {"action.clean", "Nettoyer la sélection"},
        {"action.cleaning", "Nettoyage en cours..."},
        {"action.select_recommended", "Sélectionner les recommandés"},
        {"action.deselect_all", "Tout désélectionner"},
        {"action.reveal_in_finder", "Afficher dans le Finder"},
        {"action.undo", "Annuler"},
        {"action.restoring", "Restauration en cours..."},
        {"action.cancel", "Annuler"},
        {"action.dry_run", "Lancer une simulation"},
        {"action.confirm", "Confirmer et appliquer"},
        {"action.grant_permissions", "Autoriser l'accès complet au disque"},
        {"risk.safe", "Sûr"},
        {"risk.review", "À vérifier"},
        {"risk.manual", "Manuel"},
        {"risk.safe.desc", "Suppression sans risque : caches temporaires, journaux ou installateurs superflus."},
        {"risk.review.desc", "Vérification conseillée : peut contenir des documents personnels, des archives ou des captures d'écran."},
        {"risk.manual.desc", "Pour information. Élément protégé ou sensible que Sorrelby Mac ne supprimera jamais."},
        {"preview.current_free", "Espace libre actuel"},
        {"preview.selected_size", "Sélectionné pour le nettoyage"},
        {"preview.projected_free", "Espace libre prévu"},
        {"dashboard.reclaimable_now", "Récupérable maintenant"},
        {"dashboard.lifetime_reclaimed", "Espace récupéré au total"},
        {"dashboard.disk_usage", "Utilisation du disque"},
        {"privacy.title", "Garantie de confidentialité et de sécurité"},
        {"privacy.statement", "Toute l'analyse se fait en local sur votre Mac. L'agent IA n'évalue que les métadonnées (noms, tailles, dates) : le contenu de vos fichiers n'est jamais lu ni envoyé."},
        {"permission.fda_title", "Accès complet au disque requis"},
        {"permission.fda_desc", "Sorrelby Mac a besoin de l'accès complet au disque pour trouver les caches système et les restes d'applications. Vos fichiers ne quittent jamais votre Mac."},
        {"permission.open_settings", "Ouvrir les Réglages Système"},
        {"agent.placeholder", "ex. : « Supprimer les captures d'écran de plus de 30 jours »"},
        {"agent.dry_run_title", "Aperçu de la simulation (aucun fichier modifié)"},
        {"agent.offline_badge", "Moteur heuristique hors ligne actif"},
    });
}

// German rows; as in every non-English table, nav.agent and nav.privacy are absent and fall back
// to English through lookup.
LocalizedStrings::Table german()
{
    // The product name "Sorrelby Mac" also appears inside longer texts (risk.manual.desc,
    // permission.fda_desc) in every table, so renaming it touches rows in all eight tables.
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "Bereinigen Sie Ihren Mac mühelos."},
        {"nav.overview", "Übersicht"},
        {"nav.cleanup", "Bereinigung"},
        {"nav.duplicates", "Duplikate"},
        {"nav.apps", "Programme"},
        {"nav.organize", "Organisieren"},
        {"nav.rules", "Regeln"},
        {"nav.history", "Verlauf"},
        {"nav.settings", "Einstellungen"},
        {"action.scan", "Jetzt scannen"},
        {"action.scanning", "Wird gescannt..."},
        {"action.clean", "Auswahl bereinigen"},
        {"action.cleaning", "Wird bereinigt..."},
        {"action.select_recommended", "Empfohlene auswählen"},
        {"action.deselect_all", "Alle abwählen"},
        {"action.reveal_in_finder", "Im Finder anzeigen"},
        {"action.undo", "Rückgängig machen"},
        {"action.restoring", "Wird wiederhergestellt..."},
        {"action.cancel", "Abbrechen"},
        {"action.dry_run", "Probelauf starten"},
        {"action.confirm", "Bestätigen und anwenden"},
        {"action.grant_permissions", "Festplattenvollzugriff gewähren"},
        {"risk.safe", "Sicher"},
        {"risk.review", "Prüfen"},
        {"risk.manual", "Manuell"},
        {"risk.safe.desc", "Kann sicher entfernt werden: temporäre Caches, Protokolle oder überflüssige Installationsprogramme."},
        {"risk.review.desc", "Prüfung empfohlen. Kann persönliche Dokumente, Archive oder Bildschirmfotos enthalten."},
        {"risk.manual.desc", "Nur zur Information. Geschütztes oder sensibles Objekt, das Sorrelby Mac nie entfernt."},
        {"preview.current_free", "Derzeit freier Speicher"},
        {"preview.selected_size", "Zur Bereinigung ausgewählt"},
        {"preview.projected_free", "Voraussichtlich freier Speicher"},
        {"dashboard.reclaimable_now", "Jetzt freigebbar"},
        {"dashboard.lifetime_reclaimed", "Insgesamt freigegebener Speicher"},
        {"dashboard.disk_usage", "Speicherbelegung"},
        {"privacy.title", "Datenschutz- und Sicherheitsgarantie"},
        {"privacy.statement", "Alle Scans laufen vollständig lokal auf Ihrem Mac. Der KI-Agent wertet nur Metadaten wie Namen, Größen und Daten aus – Dateiinhalte werden nie gelesen oder übertragen."},
        {"permission.fda_title", "Festplattenvollzugriff erforderlich"},
        {"permission.fda_desc", "Um System-Caches und Reste von Programmen zu finden, benötigt Sorrelby Mac den Festplattenvollzugriff. Ihre Dateien verlassen Ihren Mac nie."},
        {"permission.open_settings", "Systemeinstellungen öffnen"},
        {"agent.placeholder", "z. B. „Bildschirmfotos löschen, die älter als 30 Tage sind“"},
        {"agent.dry_run_title", "Vorschau des Probelaufs (keine Dateien geändert)"},
        {"agent.offline_badge", "Offline-Heuristik aktiv"},
    });
}

// Japanese rows, with the same two nav keys absent; the texts for actions in progress end in the
// ASCII "..." as the English ones do.
LocalizedStrings::Table japanese()
{
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "Macを手間なくクリーンに。"},
        {"nav.overview", "概要"},
        {"nav.cleanup", "クリーンアップ"},
        {"nav.duplicates", "重複ファイル"},
        {"nav.apps", "アプリ"},
        {"nav.organize", "整理"},
        {"nav.rules", "ルール"},
        {"nav.history", "履歴"},
        {"nav.settings", "設定"},
        {"action.scan", "スキャン開始"},
        {"action.scanning", "スキャン中..."},
        {"action.clean", "選択項目を削除"},
        {"action.cleaning", "クリーンアップ中..."},
        {"action.select_recommended", "推奨項目を選択"},
        {"action.deselect_all", "すべての選択を解除"},
        {"action.reveal_in_finder", "Finderで表示"},
        {"action.undo", "元に戻す"},
        {"action.restoring", "復元中..."},
        {"action.cancel", "キャンセル"},
        {"action.dry_run", "ドライランを実行"},
        {"action.confirm", "確認して適用"},
        {"action.grant_permissions", "フルディスクアクセスを許可"},
        {"risk.safe", "安全"},
        {"risk.review", "要確認"},
        {"risk.manual", "手動"},
        {"risk.safe.desc", "安全に削除できます。一時キャッシュ、ログ、不要なインストーラなどです。"},
        {"risk.review.desc", "確認をおすすめします。個人の書類、アーカイブ、スクリーンショットが含まれる可能性があります。"},
        {"risk.manual.desc", "情報表示のみ。Sorrelby Macが削除することのない、保護された項目または重要な項目です。"},
        {"preview.current_free", "現在の空き容量"},
        {"preview.selected_size", "クリーンアップ対象"},
        {"preview.projected_free", "クリーンアップ後の空き容量"},
        {"dashboard.reclaimable_now", "今すぐ解放可能"},
        {"dashboard.lifetime_reclaimed", "これまでに解放した容量"},
        {"dashboard.disk_usage", "ディスク使用量"},
        {"privacy.title", "プライバシーとセキュリティの保証"},
        {"privacy.statement", "スキャンはすべてMac上で行われます。AIエージェントが評価するのはファイル名・サイズ・日付などのメタデータのみで、ファイルの内容が読み取られたり送信されたりすることはありません。"},
        {"permission.fda_title", "フルディスクアクセスが必要です"},
        {"permission.fda_desc", "システムキャッシュやアプリの残りファイルを見つけるには、Sorrelby Macにフルディスクアクセスが必要です。ファイルがMacの外に送られることはありません。"},
        {"permission.open_settings", "システム設定を開く"},
        {"agent.placeholder", "例：「30日以上前のスクリーンショットを削除」"},
        {"agent.dry_run_title", "ドライランのプレビュー（ファイルは変更されません）"},
        {"agent.offline_badge", "オフラインのヒューリスティックエンジン動作中"},
    });
}

// Korean rows; nav.agent and nav.privacy come from the English table, and agent.placeholder gives
// a single example.
LocalizedStrings::Table korean()
{
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "힘들이지 않고 Mac을 깨끗하게 정리하세요."},
        {"nav.overview", "개요"},
        {"nav.cleanup", "정리"},
        {"nav.duplicates", "중복 파일"},
        {"nav.apps", "응용 프로그램"},
        {"nav.organize", "폴더 정리"},
        {"nav.rules", "자동 규칙"},
        {"nav.history", "작업 내역"},
        {"nav.settings", "설정"},
        {"action.scan", "지금 검사"},
        {"action.scanning", "검사 중..."},
        {"action.clean", "선택 항목 정리"},
        {"action.cleaning", "정리 중..."},
        {"action.select_recommended", "권장 항목 선택"},
        {"action.deselect_all", "모두 선택 해제"},
        {"action.reveal_in_finder", "Finder에서 보기"},
        {"action.undo", "실행 취소"},
        {"action.restoring", "복원 중..."},
        {"action.cancel", "취소"},
        {"action.dry_run", "모의 실행"},
        {"action.confirm", "확인 및 적용"},
        {"action.grant_permissions", "전체 디스크 접근 권한 부여"},
        {"risk.safe", "안전"},
        {"risk.review", "검토"},
        {"risk.manual", "수동"},
        {"risk.safe.desc", "안전하게 제거할 수 있습니다. 임시 캐시, 로그, 불필요한 설치 프로그램입니다."},
        {"risk.review.desc", "검토를 권장합니다. 개인 문서, 압축 파일 또는 스크린샷이 포함될 수 있습니다."},
        {"risk.manual.desc", "정보 제공용입니다. Sorrelby Mac이 절대 제거하지 않는 보호되거나 민감한 항목입니다."},
        {"preview.current_free", "현재 여유 공간"},
        {"preview.selected_size", "정리 대상으로 선택됨"},
        {"preview.projected_free", "예상 여유 공간"},
        {"dashboard.reclaimable_now", "지금 확보 가능"},
        {"dashboard.lifetime_reclaimed", "지금까지 확보한 공간"},
        {"dashboard.disk_usage", "디스크 사용량"},
        {"privacy.title", "개인정보 보호 및 보안 보장"},
        {"privacy.statement", "모든 검사는 Mac에서 로컬로만 이루어집니다. AI 에이전트는 파일 이름, 크기, 날짜 같은 메타데이터만 평가하며 파일 내용은 절대 읽거나 전송하지 않습니다."},
        {"permission.fda_title", "전체 디스크 접근 권한 필요"},
        {"permission.fda_desc", "시스템 캐시와 앱 잔여 파일을 찾으려면 Sorrelby Mac에 전체 디스크 접근 권한이 필요합니다. 파일은 Mac 밖으로 나가지 않습니다."},
        {"permission.open_settings", "시스템 설정 열기"},
        {"agent.placeholder", "예: '30일이 지난 스크린샷 삭제'"},
        {"agent.dry_run_title", "모의 실행 미리보기 (파일 변경 없음)"},
        {"agent.offline_badge", "오프라인 휴리스틱 엔진 작동 중"},
    });
}

// Simplified Chinese rows, for AppLanguage::zhHans (code "zh-Hans"); its agent.placeholder keeps
// two examples like English, the only non-English table that does.
LocalizedStrings::Table simplifiedChinese()
{
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "毫不费力地清理您的 Mac。"},
        {"nav.overview", "概览"},
        {"nav.cleanup", "清理"},
        {"nav.duplicates", "重复文件"},
        {"nav.apps", "应用卸载"},
        {"nav.organize", "智能整理"},
        {"nav.rules", "自动化规则"},
        {"nav.history", "历史记录"},
        {"nav.settings", "偏好设置"},
        {"action.scan", "立即扫描"},
        {"action.scanning", "正在扫描..."},
        {"action.clean", "清理所选项"},
        {"action.cleaning", "正在清理..."},
        {"action.select_recommended", "选择推荐项"},
        {"action.deselect_all", "全部取消选择"},
        {"action.reveal_in_finder", "在 Finder 中显示"},
        {"action.undo", "撤销清理"},
        {"action.restoring", "正在恢复..."},
        {"action.cancel", "取消"},
        {"action.dry_run", "试运行"},
        {"action.confirm", "确认并应用"},
        {"action.grant_permissions", "授予完全磁盘访问权限"},
        {"risk.safe", "安全"},
        {"risk.review", "需检查"},
        {"risk.manual", "手动"},
        {"risk.safe.desc", "可安全删除：临时缓存、日志或多余的安装程序。"},
        {"risk.review.desc", "建议检查。可能包含个人文稿、归档文件或截图。"},
        {"risk.manual.desc", "仅供参考。受保护或敏感的项目，Sorrelby Mac 绝不会删除。"},
        {"preview.current_free", "当前可用空间"},
        {"preview.selected_size", "已选择清理"},
        {"preview.projected_free", "预计可用空间"},
        {"dashboard.reclaimable_now", "当前可回收"},
        {"dashboard.lifetime_reclaimed", "累计回收空间"},
        {"dashboard.disk_usage", "磁盘存储使用情况"},
        {"privacy.title", "隐私与安全保障"},
        {"privacy.statement", "所有扫描均在您的 Mac 本地完成。AI 清理助手仅评估文件名、大小和日期等元数据，绝不会读取或上传文件内容。"},
        {"permission.fda_title", "需要完全磁盘访问权限"},
        {"permission.fda_desc", "Sorrelby Mac 需要完全磁盘访问权限才能发现系统缓存和应用残留文件。您的文件不会离开您的 Mac。"},
        {"permission.open_settings", "打开系统设置"},
        {"agent.placeholder", "例如：“删除 30 天前的截图”或“整理下载文件夹”"},
        {"agent.dry_run_title", "试运行预览（未更改任何文件）"},
        {"agent.offline_badge", "离线启发式引擎已启用"},
    });
}

// Traditional Chinese rows, for AppLanguage::zhHant (code "zh-Hant"), kept apart from the
// simplified table; it also lacks the two nav keys and gives a single placeholder example.
LocalizedStrings::Table traditionalChinese()
{
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "輕鬆清理您的 Mac。"},
        {"nav.overview", "概覽"},
        {"nav.cleanup", "清理"},
        {"nav.duplicates", "重複檔案"},
        {"nav.apps", "應用程式"},
        {"nav.organize", "智能整理"},
        {"nav.rules", "自動化規則"},
        {"nav.history", "歷史記錄"},
        {"nav.settings", "偏好設定"},
        {"action.scan", "立即掃描"},
        {"action.scanning", "正在掃描..."},
        {"action.clean", "清理所選項目"},
        {"action.cleaning", "正在清理..."},
        {"action.select_recommended", "選取建議項目"},
        {"action.deselect_all", "取消全選"},
        {"action.reveal_in_finder", "在 Finder 中顯示"},
        {"action.undo", "復原清理"},
        {"action.restoring", "正在復原..."},
        {"action.cancel", "取消"},
        {"action.dry_run", "試執行"},
        {"action.confirm", "確認並套用"},
        {"action.grant_permissions", "授予完整磁碟取用權限"},
        {"risk.safe", "安全"},
        {"risk.review", "需檢查"},
        {"risk.manual", "手動"},
        {"risk.safe.desc", "可安全移除：暫存快取、記錄檔或多餘的安裝程式。"},
        {"risk.review.desc", "建議檢查。可能包含個人文件、封存檔或螢幕截圖。"},
        {"risk.manual.desc", "僅供參考。受保護或敏感的項目，Sorrelby Mac 絕不會移除。"},
        {"preview.current_free", "目前可用空間"},
        {"preview.selected_size", "已選取清理"},
        {"preview.projected_free", "預計可用空間"},
        {"dashboard.reclaimable_now", "目前可回收"},
        {"dashboard.lifetime_reclaimed", "累計回收空間"},
        {"dashboard.disk_usage", "磁碟儲存空間用量"},
        {"privacy.title", "隱私與安全保證"},
        {"privacy.statement", "所有掃描皆在您的 Mac 本機完成。AI 清理助理只會評估檔名、大小和日期等詮釋資料，絕不會讀取或上傳檔案內容。"},
        {"permission.fda_title", "需要完整磁碟取用權限"},
        {"permission.fda_desc", "Sorrelby Mac 需要完整磁碟取用權限才能找到系統快取和 App 殘留檔案。您的檔案絕不會離開您的 Mac。"},
        {"permission.open_settings", "打開系統設定"},
        {"agent.placeholder", "例如：「刪除 30 天前的螢幕截圖」"},
        {"agent.dry_run_title", "試執行預覽（未更動任何檔案）"},
        {"agent.offline_badge", "離線啟發式引擎運作中"},
    });
}

// Spanish rows, for the last enumerator; like the other translations, it lacks nav.agent and
// nav.privacy.
LocalizedStrings::Table spanish()
{
    return tableFrom({
        {"app.name", "Sorrelby Mac"},
        {"app.tagline", "Limpia tu Mac sin esfuerzo."},
        {"nav.overview", "Resumen"},
        {"nav.cleanup", "Limpieza"},
        {"nav.duplicates", "Duplicados"},
        {"nav.apps", "Aplicaciones"},
        {"nav.organize", "Organizar"},
        {"nav.rules", "Reglas"},
        {"nav.history", "Historial"},
        {"nav.settings", "Ajustes"},
        {"action.scan", "Escanear ahora"},
        {"action.scanning", "Escaneando..."},
        {"action.clean", "Limpiar selección"},
        {"action.cleaning", "Limpiando..."},
        {"action.select_recommended", "Seleccionar recomendados"},
        {"action.deselect_all", "Deseleccionar todo"},
        {"action.reveal_in_finder", "Mostrar en el Finder"},
        {"action.undo", "Deshacer limpieza"},
        {"action.restoring", "Restaurando..."},
        {"action.cancel", "Cancelar"},
        {"action.dry_run", "Ejecutar simulación"},
        {"action.confirm", "Confirmar y aplicar"},
        {"action.grant_permissions", "Conceder acceso total al disco"},
        {"risk.safe", "Seguro"},
        {"risk.review", "Revisar"},
        {"risk.manual", "Manual"},
        {"risk.safe.desc", "Se puede eliminar sin riesgo: cachés temporales, registros o instaladores redundantes."},
        {"risk.review.desc", "Se recomienda revisar. Puede contener documentos personales, archivos comprimidos o capturas de pantalla."},
        {"risk.manual.desc", "Solo informativo. Elemento protegido o sensible que Sorrelby Mac nunca eliminará."},
        {"preview.current_free", "Espacio libre actual"},
        {"preview.selected_size", "Seleccionado para limpiar"},
        {"preview.projected_free", "Espacio libre previsto"},
        {"dashboard.reclaimable_now", "Recuperable ahora"},
        {"dashboard.lifetime_reclaimed", "Espacio recuperado en total"},
        {"dashboard.disk_usage", "Uso del almacenamiento en disco"},
        {"privacy.title", "Garantía de privacidad y seguridad"},
        {"privacy.statement", "Todo el análisis se realiza localmente en tu Mac. El agente de IA solo evalúa metadatos (nombres, tamaños, fechas); el contenido de los archivos nunca se lee ni se envía."},
        {"permission.fda_title", "Se requiere acceso total al disco"},
        {"permission.fda_desc", "Sorrelby Mac necesita acceso total al disco para encontrar cachés del sistema y restos de aplicaciones. Tus archivos nunca salen de tu Mac."},
        {"permission.open_settings", "Abrir Ajustes del Sistema"},
        {"agent.placeholder", "p. ej., «Eliminar capturas de pantalla de más de 30 días»"},
        {"agent.dry_run_title", "Vista previa de la simulación (no se ha modificado ningún archivo)"},
        {"agent.offline_badge", "Motor heurístico sin conexión activo"},
    });
}

} // namespace

// Builds a new table on each call by dispatching to the language's row function;
// LocalizedStrings::translations keeps one result per language, so the rows are decoded only once.
LocalizedStrings::Table TranslationTables::table(AppLanguage language)
{
    // One case per enumerator and no default, so a compiler warning for unhandled enumerators can
    // flag a language added to AppLanguage but not here.
    switch (language) {
    case AppLanguage::en:
        return english();
    case AppLanguage::fr:
        return french();
    case AppLanguage::de:
        return german();
    case AppLanguage::ja:
        return japanese();
    case AppLanguage::ko:
        return korean();
    case AppLanguage::zhHans:
        return simplifiedChinese();
    case AppLanguage::zhHant:
        return traditionalChinese();
    case AppLanguage::es:
        return spanish();
    }
    // Reached only for a value outside the eight enumerators; the empty table makes lookup answer
    // in English, or else with the key itself.
    return {};
}

} // namespace halvane

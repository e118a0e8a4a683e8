-- The symbolisation web service's two databases, and its two accounts with
-- only the rights they use. Run as a MariaDB administrator, with the two
-- passwords and the host the service connects from set first, e.g.
--   mariadb -e "SET @symread_password='...'; SET @stats_password='...';
--               SET @service_host='localhost'; SOURCE orvanto.sql"
-- (docs/service.md tells how to take the passwords from files).

CREATE DATABASE IF NOT EXISTS orbwick_symbols CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
CREATE DATABASE IF NOT EXISTS orvanto_stats CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;

-- One row per account key. account_key holds a salted slow hash of the key
-- ("pbkdf2-sha256$ITERATIONS$SALT$HASH"), never the key. An account may be
-- listed more than once; a key held twice is refused.
CREATE TABLE IF NOT EXISTS orbwick_symbols.ws_users (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  account VARCHAR(255) NOT NULL,
  account_key VARCHAR(255) NOT NULL,
  KEY account (account)
) ENGINE=InnoDB;

-- The symbol tables, for a service that symbolises from the database
-- rather than from symbol database files (orvantohost --symbol-tables).
-- The language catalogue: parent names the lidx of a language whose words
-- a generated symbol database adds (0 for none).
CREATE TABLE IF NOT EXISTS orbwick_symbols.langs (
  lidx INT NOT NULL PRIMARY KEY,
  tablename VARCHAR(64) NOT NULL,
  parent INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;

-- One row per symbol: its concept code and, per symbol set, its pictures:
-- the main picture's path, then pairs of a position (1 fullleft to
-- 8 extra) and a path, all separated by ";".
CREATE TABLE IF NOT EXISTS orbwick_symbols.symbols (
  symid INT NOT NULL PRIMARY KEY,
  concept VARCHAR(40) NOT NULL,
  pelpavix TEXT NULL,
  pelpavix_vi TEXT NULL,
  vov TEXT NULL,
  bliss TEXT NULL,
  vov2 TEXT NULL,
  KEY concept (concept)
) ENGINE=InnoDB;

-- The picture columns of symbols in use.
CREATE TABLE IF NOT EXISTS orbwick_symbols.sets (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  set_col VARCHAR(64) NOT NULL
) ENGINE=InnoDB;

-- One table per language: one row per word and symbol, f12 the rank of the
-- meaning (0 first), ext 1 for a meaning that only serves word forms.
CREATE TABLE IF NOT EXISTS orbwick_symbols.en_uk (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  word VARCHAR(255) NOT NULL,
  symid INT NOT NULL,
  f12 INT NOT NULL DEFAULT 0,
  ext TINYINT NOT NULL DEFAULT 0,
  KEY word (word)
) ENGINE=InnoDB;
CREATE TABLE IF NOT EXISTS orbwick_symbols.australian LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.en_us LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.finnish LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.french LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.german LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.greek LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.italian LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.spanish LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.swedish LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.danish LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.dutch LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.norwegian LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.portuguese LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.czech LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.polish LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.hungarian LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.newzealand LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.romanian LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.en_ca LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.turkish LIKE orbwick_symbols.en_uk;
CREATE TABLE IF NOT EXISTS orbwick_symbols.norwegian_nn LIKE orbwick_symbols.en_uk;

-- One row per request that reached the symboliser.
CREATE TABLE IF NOT EXISTS orvanto_stats.ws_stats (
  id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  account VARCHAR(255) NOT NULL,
  request VARCHAR(64) NOT NULL,
  info TEXT NOT NULL,
  success TINYINT UNSIGNED NOT NULL,
  error TEXT NOT NULL,
  atime DATETIME NOT NULL,
  rtime INT NOT NULL,
  hostname VARCHAR(255) NOT NULL
) ENGINE=InnoDB;

-- One row per word the symboliser found no symbol for.
CREATE TABLE IF NOT EXISTS orvanto_stats.ws_misses_raw (
  id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  word VARCHAR(255) NOT NULL,
  language VARCHAR(64) NOT NULL,
  rtime DATETIME NOT NULL
) ENGINE=InnoDB;

-- The accounts: passwords come from the variables above, never from this
-- file; an unset password stops the script rather than making an account
-- without one.
SET @account_statement = CONCAT('CREATE USER IF NOT EXISTS ''symread''@', QUOTE(@service_host),
                                ' IDENTIFIED BY ', QUOTE(NULLIF(@symread_password, '')));
PREPARE account_statement FROM @account_statement;
EXECUTE account_statement;
SET @account_statement = CONCAT('CREATE USER IF NOT EXISTS ''orvanto_stats''@', QUOTE(@service_host),
                                ' IDENTIFIED BY ', QUOTE(NULLIF(@stats_password, '')));
PREPARE account_statement FROM @account_statement;
EXECUTE account_statement;

-- Reading accounts and symbol tables is all the service does with
-- orbwick_symbols; adding rows is all it does with orvanto_stats.
SET @account_statement = CONCAT('GRANT SELECT ON orbwick_symbols.* TO ''symread''@', QUOTE(@service_host));
PREPARE account_statement FROM @account_statement;
EXECUTE account_statement;
SET @account_statement = CONCAT('GRANT INSERT ON orvanto_stats.ws_stats TO ''orvanto_stats''@',
                                QUOTE(@service_host));
PREPARE account_statement FROM @account_statement;
EXECUTE account_statement;
SET @account_statement = CONCAT('GRANT INSERT ON orvanto_stats.ws_misses_raw TO ''orvanto_stats''@',
                                QUOTE(@service_host));
PREPARE account_statement FROM @account_statement;
EXECUTE account_statement;
DEALLOCATE PREPARE account_statement;

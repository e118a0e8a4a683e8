-- The symbolisation web service's two databases, and its two accounts with
-- only the rights they use. Run as a MariaDB administrator, with the two
-- passwords and the host the service connects from set first, e.g.
--   mariadb -e "SET @symread_password='...'; SET @stats_password='...';
--               SET @service_host='localhost'; SOURCE orvanto.sql"
-- (data/service/README.md tells how to take the passwords from files).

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

-- Reading accounts is all the service does with orbwick_symbols; adding
-- rows is all it does with orvanto_stats.
SET @account_statement = CONCAT('GRANT SELECT ON orbwick_symbols.ws_users TO ''symread''@', QUOTE(@service_host));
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
